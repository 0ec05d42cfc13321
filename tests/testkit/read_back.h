// What a written music file holds, as the switchboard's reader reads it back.
#pragma once

#include "common/music/music_walk.h"
#include "common/music/variants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::testkit {

// Every item of the bytes; a walk that does not reach the end fails the test.
inline std::vector<music::Item> readBack(const std::string& bytes, bool headerless = false) {
    music::MusicWalk walk(bytes, headerless, music::switchboardMusic().reader.walk);
    std::vector<music::Item> items;
    while (walk.readItem() == music::WalkStatus::Item) items.push_back(walk.item());
    EXPECT_EQ(walk.status(), music::WalkStatus::End) << music::describe(walk.error());
    return items;
}

}  // namespace kiv::testkit
