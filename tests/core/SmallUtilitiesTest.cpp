#include "core/ListExtensions.h"
#include "core/SceneObjectExtensions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace sp::test {
namespace {

TEST(ListExtensions, ChunkByKeepsTheOrderAndPutsTheRestInTheLastChunk) {
    struct Case {
        size_t count, chunkSize;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {1000, 400, {400, 400, 200}}, {0, 400, {}}, {800, 400, {400, 400}}, {3, 5, {3}},
        {5, 1, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> list(c.count);
        std::iota(list.begin(), list.end(), 0);
        auto chunks = ListExtensions::ChunkBy(list, c.chunkSize);
        std::vector<size_t> sizes;
        std::vector<int> joined;
        for (auto& chunk : chunks) {
            sizes.push_back(chunk.size());
            joined.insert(joined.end(), chunk.begin(), chunk.end());
        }
        EXPECT_EQ(sizes, c.sizes) << c.count << " by " << c.chunkSize;
        EXPECT_EQ(joined, list);
    }
    EXPECT_THROW(ListExtensions::ChunkBy(std::vector<int>{1}, 0), std::invalid_argument);
}

TEST(ListExtensions, ChunkByMovesTheElementsOutOfAListGivenUp) {
    std::vector<std::unique_ptr<int>> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(std::make_unique<int>(i));
    auto chunks = ListExtensions::ChunkBy(std::move(list), 2);
    std::vector<std::vector<int>> values;
    for (auto& chunk : chunks) {
        values.emplace_back();
        for (auto& p : chunk)
            values.back().push_back(*p);
    }
    EXPECT_EQ(values, (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4}}));
}

class Watcher : public Component {
public:
    int shown = 0, hidden = 0;

protected:
    void OnShown() override { ++shown; }
    void OnHidden() override { ++hidden; }
};

TEST(SceneObjectExtensions, SetActiveFastNotifiesOnlyWhenTheFlagChanges) {
    TestWorld w;
    Watcher* watcher = w.Spawn<Watcher>("Blocker");
    SceneObject* o = &watcher->object();
    SceneObjectExtensions::SetActiveFast(o, true);
    EXPECT_EQ(watcher->shown, 1); // from its creation only
    EXPECT_EQ(watcher->hidden, 0);
    SceneObjectExtensions::SetActiveFast(o, false);
    SceneObjectExtensions::SetActiveFast(o, false);
    EXPECT_EQ(watcher->hidden, 1);
    SceneObjectExtensions::SetActiveFast(o, true);
    EXPECT_EQ(watcher->shown, 2);
    EXPECT_TRUE(o->activeSelf());

    // Its own flag counts, not the parent's.
    Watcher* child = w.engine.Build([&] { return o->CreateChild("Child")->AddComponent<Watcher>(); });
    o->SetActive(false);
    SceneObjectExtensions::SetActiveFast(&child->object(), true);
    EXPECT_TRUE(child->object().activeSelf());
    EXPECT_FALSE(child->object().activeInHierarchy());
    SceneObjectExtensions::SetActiveFast(nullptr, true); // nothing to do
}

} // namespace
} // namespace sp::test
