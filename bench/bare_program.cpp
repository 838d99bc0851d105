// The baseline of the whole-process timings: a C++ program that starts and ends, nothing else.
int main() {
    return 0;
}
