// Prints what() of each standard-library failure that Rachulec.exe's own
// throw helpers stand in for, one a line; built with and without them, the
// two outputs must be the same.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

template <typename Failing>
void Print(const char* name, Failing failing) {
  try {
    failing();
    std::printf("%s: nothing thrown\n", name);
  } catch (const std::exception& e) {
    std::printf("%s: %s\n", name, e.what());
  } catch (...) {
    std::printf("%s: not a std::exception\n", name);
  }
}

// Kept from the optimiser, so that each failure happens at run time.
volatile size_t big = SIZE_MAX / 2;
const char* volatile null = nullptr;

}  // namespace

int main() {
  const std::string abc = "abc";
  std::vector<int> three(3);
  Print("substr", [&] { (void)abc.substr(5 + big % 2); });
  Print("string at", [&] { (void)abc.at(7 + big % 2); });
  Print("vector at", [&] { (void)three.at(5 + big % 2); });
  Print("string reserve", [&] {
    std::string s;
    s.reserve(big);
  });
  Print("vector reserve", [&] { three.reserve(big); });
  Print("string from null", [&] { std::string s(null); });
  Print("allocate too many", [&] { (void)std::allocator<int>().allocate(big / 3); });
  Print("allocate past the address space", [&] { (void)std::allocator<int>().allocate(big * 2); });
  Print("append past the size", [&] {
    std::string s = abc;
    s.append(big, 'x');
  });
  return 0;
}
