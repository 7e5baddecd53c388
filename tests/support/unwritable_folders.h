// Folders no file can be written in, each with the cause a message of a failed write gives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/sys/files.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"

namespace test_support {

// Runs `check` with a folder on a full disk, then with a folder made under `parent` that takes
// no files, each with its cause; one that cannot be made here is left out.
inline void ForEachUnwritableFolder(
    const std::string& parent,
    const std::function<void(const std::string& folder, const std::string& cause)>& check) {
    {
        SCOPED_TRACE("a full disk");
        FullDisk disk;
        if (disk.Mounted()) {
            disk.Fill();
            check(disk.path(), disk.Cause());
            disk.Free();
        }
    }
    SCOPED_TRACE("a folder that takes no files");
    const std::string closed = parent + "/closed";
    ASSERT_TRUE(sys::MakeFolder(closed));
    ReadOnlyFile readOnly(closed);
    if (readOnly.made())
        check(closed, "the folder " + closed +
                          " takes no new files (it is read-only for you): choose another folder, "
                          "or ask for write permission");
}

}  // namespace test_support
