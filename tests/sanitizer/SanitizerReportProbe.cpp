#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

// Makes one sanitizer report of the kind named by its argument, then goes on as a program
// would after it; it ends with 0 only when the report let it go on.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    volatile int large = INT_MAX;
    if (std::strcmp(argv[1], "undefined") == 0) {
        const int sum = large + 1;
        std::printf("%d\n", sum);
    } else if (std::strcmp(argv[1], "address") == 0) {
        const auto block = std::make_unique<char[]>(4);
        volatile char* bytes = block.get();
        std::printf("%d\n", bytes[large - INT_MAX + 4]);
    } else {
        return 2;
    }
    return 0;
}
