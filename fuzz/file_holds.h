#pragma once

#include "fixtures.h"

#include <filesystem>

// Whether the file at `path` holds `bytes`. It reads only where the file holds data and checks
// that `bytes` are zeros in its holes, so that the hole before the scan start costs no copy.
// `buffer` is reused from call to call.
bool File_Holds(const std::filesystem::path& path, const fixtures::Bytes& bytes,
                fixtures::Bytes& buffer);
