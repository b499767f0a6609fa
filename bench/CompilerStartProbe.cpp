// Stands in the compiler's place for the start-time figure: notes the moment it runs (nanoseconds
// since the epoch, in started.ns of its working folder) and ends without building anything.
#include <chrono>
#include <fstream>

int main() {
  const auto now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  std::ofstream("started.ns") << now.count();
  return 0;
}
