// The alternatives folder of an input set: a folder the system fills for a person's set. It
// carries a manifest of the files written into it, so that removing it deletes exactly what
// the system made and nothing a person put there.
#pragma once

#include <string>

namespace input {

// The manifest's name inside the folder.
inline constexpr char kAltManifest[] = "alternatieven.lst";

// Notes a file written into the folder (a plain name, once).
void NoteerInAltMap(const std::string& folder, const std::string& naam);

// Removes what the system made in the folder: the files of its manifest, their model files
// beside them (same name with the output-set extension, ".log" and ".err"), the manifest, and
// then the folder when it is empty. No subfolder is entered and no link followed; a folder
// without manifest is left alone. Failures are ignored.
void VerwijderMap(const std::string& folder);

}  // namespace input
