#include "account/desktop_client_metadata.h"

namespace tovix::account {

namespace {
std::string orUnknown(const char* value) { return *value != '\0' ? value : "unknown"; }
}  // namespace

std::string DesktopClientMetadata::version() { return orUnknown(TOVIX_VERSION); }
std::string DesktopClientMetadata::build() { return orUnknown(TOVIX_BUILD); }

}  // namespace tovix::account
