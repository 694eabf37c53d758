/*
 * Checks percent-encoding and the building of mailto links against exact strings.
 */
#include <gtest/gtest.h>

#include "util/Uri.h"

namespace {

TEST(Uri, PercentEncodeLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(Uri::PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(Uri::PercentEncode("a b&c=d?e#f+g%h/i:j,k@l"), "a%20b%26c%3Dd%3Fe%23f%2Bg%25h%2Fi%3Aj%2Ck%40l");
    // Each syllable is three UTF-8 bytes, hence six escapes.
    EXPECT_EQ(Uri::PercentEncode("받기"), "%EB%B0%9B%EA%B8%B0");
    EXPECT_EQ(Uri::PercentEncode(""), "");
}

TEST(Uri, MailtoBodyLineBreaksBecomeCrLf) {
    // A lone LF and a CR LF pair each give one %0D%0A.
    EXPECT_EQ(Uri::MailtoLink("a@b.example", "Hi there", "one\ntwo\r\nthree"),
              "mailto:a@b.example?subject=Hi%20there&body=one%0D%0Atwo%0D%0Athree");
}

}  // namespace
