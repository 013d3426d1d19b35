#include "files/typed_names.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(TypedOrderName, BeginsWithMapAndStaysInTheFolder) {
  EXPECT_TRUE(isTypedOrderName("MAP8142"));
  EXPECT_TRUE(isTypedOrderName("MAPABCD"));
  EXPECT_TRUE(isTypedOrderName("MAP*"));
  EXPECT_FALSE(isTypedOrderName("XYZ1234"));
  EXPECT_FALSE(isTypedOrderName("MA"));
  EXPECT_FALSE(isTypedOrderName(""));
  EXPECT_FALSE(isTypedOrderName("MAP/../"));
  EXPECT_FALSE(isTypedOrderName("MAP\\X"));
}

}  // namespace
}  // namespace quillon
