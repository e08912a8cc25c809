#pragma once
// The one rule for every file that a packaged file names (pictures of a dataset, a model's buffers,
// the resources and assets of the content pack): the name is relative, '/'-separated, and stays inside
// its folder, also once symbolic links are followed.
//
// It lives at the lowest layer so that the tracker's dataset reader and the engine share it.
#include <filesystem>
#include <string_view>

namespace globe {

// `folder / name`, or empty when `folder` or `name` is empty, when `name` is absolute or holds a ".."
// segment or a backslash, or when the file (or a folder on the way to it) is a symbolic link that leads
// out of `folder`.
// A name that does not exist yet but would stay inside is allowed (it reads as missing).
std::filesystem::path FileInside(const std::filesystem::path& folder, std::string_view name);

}  // namespace globe
