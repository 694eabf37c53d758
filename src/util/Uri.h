#pragma once

#include <string>
#include <string_view>

// Links handed to the system.
namespace Uri {

// Every byte but the unreserved letters, digits and "-._~" as %XX (upper-case
// hex), so that the text stays one value inside a query whatever it holds.
std::string PercentEncode(std::string_view text);

// mailto:<address>?subject=<subject>&body=<body>, the subject and the body
// percent-encoded, line breaks in the body as %0D%0A (a mail's line ends).
std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace Uri
