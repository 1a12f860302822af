#include <cstdio>

int main() {
    std::puts("cardmath: no display platform is built yet; running headless.");
    return 0;
}
