#include "platform/host_name_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv::platform {
namespace {

// A table answers as a set of the host names and a map from each folded
// name to the smallest host name that folds to it: over an empty folder, a
// few names, and thousands of them (tables grown, slots shared), with names
// read twice and case twins in every order.
TEST(HostNameTable, AnswersAsTheSetOfItsNamesAndTheSmallestOfEachFold) {
    auto fold = [](std::string name) {
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return name;
    };
    std::vector<std::vector<std::string>> folders{{}, {"b.mus", "B.MUS", "a.mus", "b.mus", "B.mus"}};
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i) {
        std::string name = "Chor" + std::to_string(i * 7919 % 3001) + ".mus";
        many.push_back(name);
        if (i % 5 == 0) many.push_back(fold(name));
        if (i % 11 == 0) many.push_back(name);
    }
    folders.push_back(many);
    for (const auto& names : folders) {
        HostNameTable table;
        std::set<std::string> held;
        std::map<std::string, std::string> smallest;
        for (const std::string& name : names) {
            table.add(name, fold(name));
            if (!held.insert(name).second) continue;
            auto [kept, first] = smallest.try_emplace(fold(name), name);
            if (!first && name < kept->second) kept->second = name;
        }
        table.finish();
        std::vector<std::string> asked = names;
        for (const std::string& name : names) asked.push_back(fold(name) + "x");
        asked.insert(asked.end(), {"", "B.MuS", "A.MUS", "a.mus", "Chor1.MUS", "chor1.mus"});
        for (const std::string& name : asked) {
            EXPECT_EQ(table.holds(name), held.contains(name)) << name;
            auto it = smallest.find(fold(name));
            auto expected = it == smallest.end() ? std::nullopt : std::optional<std::string_view>(it->second);
            EXPECT_EQ(table.smallestOf(fold(name)), expected) << name;
        }
    }
    HostNameTable unfinished;
    EXPECT_FALSE(unfinished.holds("a.mus"));
    EXPECT_FALSE(unfinished.smallestOf("A.MUS"));
}

}  // namespace
}  // namespace kiv::platform
