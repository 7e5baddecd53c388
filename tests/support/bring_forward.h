// Bringing a widget into view as a person does: a click on the tab of every tab page holding it.
#pragma once

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace test_support {

// Brings every tab page holding the widget forward with a click on its tab, outermost first;
// settle lets each click take effect before the next tab is looked at.
inline void BringForward(QWidget* widget, const std::function<void()>& settle) {
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* page = widget; page; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs)
            pages.emplace_back(tabs, page);
    }
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        auto [tabs, page] = *it;
        const int index = tabs->indexOf(page);
        if (tabs->currentIndex() == index)
            continue;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        settle();
    }
}

}  // namespace test_support
