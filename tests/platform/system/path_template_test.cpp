#include "platform/system/path_template.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(PathTemplate, PercentFIsTheOrderAndPercentPercentAPercent) {
  struct Case {
    const char* pathTemplate;
    const char* orderFile;
    const char* path;
  };
  const Case cases[] = {
      {"%f.pdf", "MAP8142.ORD", "MAP8142.pdf"},
      {"/srv/print/%f.pdf", "MAPAB-Z.ORD", "/srv/print/MAPAB-Z.pdf"},
      {"%f.pdf", "map8142.ord", "map8142.pdf"},
      {"%f-%f.pdf", "MAP8142.ORD", "MAP8142-MAP8142.pdf"},
      {"100%%-%f.pdf", "MAP8142.ORD", "100%-MAP8142.pdf"},
      {"%%f.pdf", "MAP8142.ORD", "%f.pdf"},
      {"%%%f.pdf", "MAP8142.ORD", "%MAP8142.pdf"},
      {"50%.pdf", "MAP8142.ORD", "50%.pdf"},
      {"%x%F.pdf", "MAP8142.ORD", "%x%F.pdf"},
      {"out.pdf%", "MAP8142.ORD", "out.pdf%"},
      {"printed.pdf", "MAP8142.ORD", "printed.pdf"},
      {"%f.pdf", "", ".pdf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expandPathTemplate(c.pathTemplate, c.orderFile), c.path) << c.pathTemplate;
  }
}

TEST(PathTemplate, PercentKIsTheKindWhenOneIsGiven) {
  struct Case {
    const char* pathTemplate;
    const char* kind;
    const char* path;
  };
  const Case cases[] = {
      {"%f-%k.pdf", "sf344", "MAP8142-sf344.pdf"},
      {"%f-%k.pdf", "review", "MAP8142-review.pdf"},
      {"/srv/%k/%f.pdf", "autodin", "/srv/autodin/MAP8142.pdf"},
      {"%k%k.pdf", "sales", "salessales.pdf"},
      {"%%k-%f.pdf", "sales", "%k-MAP8142.pdf"},
      {"%K-%f.pdf", "sales", "%K-MAP8142.pdf"},
      // Without a kind (a mail message's path) "%k" stays as it is.
      {"%f-%k.eml", "", "MAP8142-%k.eml"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expandPathTemplate(c.pathTemplate, "MAP8142.ORD", c.kind), c.path) << c.pathTemplate;
  }
  EXPECT_EQ(expandPathTemplate("%f-%k.eml", "MAP8142.ORD"), "MAP8142-%k.eml");
}

TEST(PathTemplate, TheOrderNameIsTheFileNameWithoutDotOrd) {
  EXPECT_EQ(orderName("MAP8142.ORD"), "MAP8142");
  EXPECT_EQ(orderName("MAP8142.Ord"), "MAP8142");
  EXPECT_EQ(orderName("MAP8142"), "MAP8142");
  EXPECT_EQ(orderName("MAP8142.ORD.ORD"), "MAP8142.ORD");
  EXPECT_EQ(orderName(".ORD"), "");
  EXPECT_EQ(orderName("ORD"), "ORD");
}

TEST(PathTemplate, SuffixesCompareInAnyCase) {
  EXPECT_TRUE(endsWithIgnoringCase("orders/MAP8142.pdf", ".pdf"));
  EXPECT_TRUE(endsWithIgnoringCase("%f.PDF", ".pdf"));
  EXPECT_TRUE(endsWithIgnoringCase("x.Pdf", ".pdf"));
  EXPECT_FALSE(endsWithIgnoringCase("x.pdf.txt", ".pdf"));
  EXPECT_FALSE(endsWithIgnoringCase("pdf", ".pdf"));
  EXPECT_FALSE(endsWithIgnoringCase("x.pd", ".pdf"));
}

}  // namespace
}  // namespace quillon
