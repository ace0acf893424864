// The plain twin of `traffic-counts-cli --version`: a C++ program that prints the same line.
#include <iostream>

int main() {
    std::cout << "traffic-counts-cli 1.0\n";
    return 0;
}
