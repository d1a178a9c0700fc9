/*
 * Checks a cache whose entries each carry a cost and which drops the least recently used ones once
 * the total passes its capacity. Find counts as a use, so it changes which entry goes next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/LruCache.h"

TEST(LruCache, EvictsTheLeastRecentlyUsedOnceOverBudget) {
  LruCache<std::string, int> cache(10);
  cache.Insert("a", 1, 4);
  cache.Insert("b", 2, 4);
  ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent
  cache.Insert("c", 3, 4);              // 12 > 10: the oldest, "b", goes
  EXPECT_TRUE(cache.Contains("a"));
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_TRUE(cache.Contains("c"));
  EXPECT_EQ(cache.TotalCost(), 8u);
}

TEST(LruCache, KeepsAnOversizedNewcomerUntilTheNextInsertion) {
  LruCache<int, int> cache(10);
  cache.Insert(1, 1, 3);
  // A cost of 50 is over the budget by itself: entry 1 is dropped, but the newcomer stays. The
  // next insertion makes the total 51, and now entry 2 is the oldest and goes.
  cache.Insert(2, 2, 50);
  EXPECT_FALSE(cache.Contains(1));
  EXPECT_TRUE(cache.Contains(2));
  cache.Insert(3, 3, 1);
  EXPECT_FALSE(cache.Contains(2));
  EXPECT_TRUE(cache.Contains(3));
}

TEST(LruCache, ReinsertingReplacesAndShrinkingTheBudgetEvicts) {
  LruCache<int, int> cache(100);
  cache.Insert(1, 10, 10);
  cache.Insert(1, 11, 20);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.TotalCost(), 20u);
  EXPECT_EQ(*cache.Find(1), 11);
  cache.Insert(2, 2, 20);
  cache.Insert(3, 3, 20);
  // This leaves entry 2 as the oldest. Shrinking from 60 to 40 drops it alone, since a total equal
  // to the capacity still fits.
  cache.Find(1);
  cache.SetCapacity(40);
  EXPECT_TRUE(cache.Contains(1));
  EXPECT_FALSE(cache.Contains(2));
  EXPECT_TRUE(cache.Contains(3));
}
