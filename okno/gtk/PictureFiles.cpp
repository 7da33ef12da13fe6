#include "okno/gtk/PictureFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace okno::gtk {

namespace {
// lstat does not follow links, so a dangling symbolic link counts as existing.
bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of folder named name but for case; the first by byte order if
// several are, so that the choice never depends on the directory's order.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return "";
  std::string found;
  while (const dirent* entry = readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (SameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
  }
  closedir(dir);
  return found;
}

// Under base: the relative name, each part matched exactly or else by case.
std::string Resolve(const std::string& base, const std::string& relative) {
  std::string path = base;
  size_t start = 0;
  // For "Img/a.bmp" the parts end at 3 and 9, so start becomes 4, then 10, which is past the size
  // and ends the loop.
  while (start <= relative.size()) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    const std::string part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    const std::string exact = path + part;
    if (Exists(exact)) {
      path = exact;
    } else {
      const std::string match = part == ".." ? "" : MatchInFolder(path, part);
      if (match.empty()) return "";
      path += match;
    }
    if (start <= relative.size()) path += '/';
  }
  return path;
}

std::string ExecutablePath() {
  std::vector<char> name(4096);
  const ssize_t length = readlink("/proc/self/exe", name.data(), name.size() - 1);
  return length > 0 ? std::string(name.data(), static_cast<size_t>(length)) : "";
}

// A relative name's folder, matched as its files are, is in the current
// directory: a name without one always is.
bool FolderIsHere(const std::string& relative) {
  const size_t slash = relative.rfind('/');
  if (slash == std::string::npos) return true;
  const std::string folder = Resolve("", relative.substr(0, slash));
  struct stat info {};
  return !folder.empty() && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

std::string FindPictureFile(const std::string& fileName) {
  if (fileName.empty() || Exists(fileName)) return fileName;
  const bool absolute = fileName[0] == '/';
  std::string found = Resolve(absolute ? "/" : "", absolute ? fileName.substr(1) : fileName);
  // The installed pictures stand in for a whole folder, never for one file
  // of a folder the teacher has laid.
  if (found.empty() && !absolute && !FolderIsHere(fileName)) {
    const std::string exe = ExecutablePath();
    const size_t slash = exe.rfind('/');
    if (slash != std::string::npos) {
      const std::string data = exe.substr(0, slash) + "/../share/" + exe.substr(slash + 1) + "/";
      found = Resolve(data, fileName);
    }
  }
  return found.empty() ? fileName : found;
}

}  // namespace okno::gtk
