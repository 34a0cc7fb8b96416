// The multipart body of large requests: framing, the boundary that grows past the request text, and the limits.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "online/multipart_body.h"

namespace yorl {
namespace {

struct BoundaryCase {
  const char* name;
  std::string text;
  std::string boundary;
};

TEST(MultipartBody, TheBoundaryGrowsUntilTheTextNoLongerHoldsIt) {
  const BoundaryCase cases[] = {
      {"plain", R"({"action":"saves.put"})", "YorlSaveUpload"},
      {"word", "a YorlSaveUpload b", "YorlSaveUploadx"},
      {"word and one x", "YorlSaveUpload and YorlSaveUploadx", "YorlSaveUploadxx"},
      {"word with one and two x", "YorlSaveUploadx YorlSaveUploadxx", "YorlSaveUploadxxx"},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [type, body] = multipartRequestBody(c.text);
    EXPECT_EQ(type, "multipart/form-data; boundary=" + c.boundary);
    EXPECT_EQ(body, "--" + c.boundary +
                        "\r\nContent-Disposition: form-data; name=\"request\"; filename=\"request.json\"\r\n"
                        "Content-Type: application/json\r\n\r\n" +
                        c.text + "\r\n--" + c.boundary + "--\r\n");
    EXPECT_EQ(body.size(), c.text.size() + 119 + 2 * c.boundary.size());
  }
}

TEST(MultipartBody, AnEmptyTextGivesTheBareFraming) { EXPECT_EQ(multipartRequestBody("").second.size(), 147u); }

TEST(MultipartBody, TheRequestLimitHoldsBeforeAnyBoundarySearch) {
  std::string text(kMultipartRequestLimit, 'a');
  EXPECT_EQ(multipartRequestBody(text).second.size(), kMultipartRequestLimit + 147);
  // One byte more is refused, even though the boundary word would also have to grow.
  text.replace(0, 14, "YorlSaveUpload");
  text.push_back('a');
  try {
    (void)multipartRequestBody(text);
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "API JSON request is too large");
  }
}

TEST(MultipartBody, ABoundaryThatWouldReachItsLimitIsRefused) {
  // The word with 1974 x holds every shorter form: the boundary would need 1989 characters.
  const std::string text = "YorlSaveUpload" + std::string(1974, 'x');
  EXPECT_EQ(multipartRequestBody(text.substr(0, text.size() - 1)).first.size(),
            std::string("multipart/form-data; boundary=").size() + 1988);
  try {
    (void)multipartRequestBody(text);
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "API multipart boundary is too large");
  }
}

}  // namespace
}  // namespace yorl
