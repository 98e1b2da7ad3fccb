// Fixture for settings tests: Define's store and files in a fresh folder, restored after.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "shell/define.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kivuto-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        Velorin::Kivuto::Define::useDataFolder(dir);
    }
    void TearDown() override {
        engine::Files::setDataDir({});
        engine::PreferenceStore::reopenShared();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A new run of the app on the same folder: store re-read from disk, caches empty.
    void restart() { Velorin::Kivuto::Define::useDataFolder(dir); }
    std::string read(const std::string& name) const {
        return engine::Files::readText(dir / name).value_or("<missing>");
    }
    void put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::Files::writeTextAtomic(dir / name, text));
    }
    std::vector<std::string> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& n : engine::Files::list(dir))
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }

    std::filesystem::path dir;
};
