// A paint device that records the texts drawn on it.
#include "tests/consumer/pages/text_recorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace consumer_test {

// Turns each painter call into a record on the TextRecorder it belongs to: texts, lines and the
// sides of framed rectangles are kept, while pixmaps, paths and polygons are dropped. Claiming
// every feature keeps the painter from emulating any of them through other calls.
class RecordingEngine : public QPaintEngine {
  public:
    // The engine holds a reference, not ownership; the device owns the engine through engine_, so
    // the engine never outlives it.
    explicit RecordingEngine(TextRecorder& device)
        : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // A filled rectangle drawn without a pen leaves no line; a framed one leaves its sides.
    void drawRects(const QRectF* rects, int count) override {
        // A rectangle is recorded only when it is drawn with a pen, as its four sides through
        // drawLines, so framed boxes and plain lines end up in the same list.
        if (painter()->pen().style() == Qt::NoPen)
            return;
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            QLineF sides[] = {{r.topLeft(), r.topRight()},
                              {r.topRight(), r.bottomRight()},
                              {r.bottomRight(), r.bottomLeft()},
                              {r.bottomLeft(), r.topLeft()}};
            drawLines(sides, 4);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        const QTransform& transform = painter()->transform();
        // A pen of width 0 is one device pixel wide whatever the scale.
        double width = painter()->pen().widthF();
        // The pen width is scaled by the transform's area factor. For example, a pen of 0.5 under
        // a scale of 2 on both axes gives a determinant of 4, a factor of 2 and a recorded width
        // of 1.0.
        width = width > 0 ? width * std::sqrt(std::abs(transform.determinant())) : 1.0;
        for (int i = 0; i < count; ++i)
            device_.lines_.push_back({transform.map(lines[i]), width});
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    // The point is in the painter's coordinates; the widget offset of a render is mapped in.
    // The point is in the painter's coordinates; boxes are kept in the device's.
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        // The metrics are taken against the recorder, so sizes follow its dpi. A line height under
        // 11.5 device units marks the text as small.
        QFontMetricsF metrics(item.font(), &device_);
        QString text = item.text();
        const QTransform& transform = painter()->transform();
        QPointF origin = transform.map(point);
        DrawnText drawn{text.toStdString(), QRectF(), {}, origin, metrics.height() < 11.5};
        qsizetype start = 0;
        // Each run between blanks is measured alone and placed by the advance of everything before
        // it. For "ab cd", "cd" starts after the advance of "ab ". An all-blank text leaves words
        // empty and box null.
        while (start < text.size()) {
            if (text[start] == ' ') {
                ++start;
                continue;
            }
            qsizetype end = text.indexOf(' ', start);
            if (end < 0)
                end = text.size();
            QRectF ink = metrics.tightBoundingRect(text.mid(start, end - start));
            // The run is placed in painter coordinates first and then mapped. After a rotation,
            // mapRect keeps the axis-aligned box around it.
            ink.translate(point.x() + metrics.horizontalAdvance(text.left(start)), point.y());
            QRectF word = transform.mapRect(ink);
            drawn.words.push_back(word);
            drawn.box = drawn.box.united(word);
            start = end;
        }
        device_.texts_.push_back(drawn);
    }

  private:
    TextRecorder& device_;
};

TextRecorder::TextRecorder(int width, int height, int dpi)
    : width_(width), height_(height), dpi_(dpi), engine_(new RecordingEngine(*this)) {}

TextRecorder::~TextRecorder() = default;

// Every painter on this device gets this same engine.
QPaintEngine* TextRecorder::paintEngine() const {
    return engine_.get();
}

// The millimetre sizes use integer division and truncate: 850 units at 100 dpi gives 850*254/100 =
// 2159, then 215 mm.
int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            return width_ * 254 / dpi_ / 10;
        case PdmHeightMM:
            return height_ * 254 / dpi_ / 10;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled ratio is the scale factor itself. Any metric not
            // listed here reads as 0.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}

}  // namespace consumer_test
