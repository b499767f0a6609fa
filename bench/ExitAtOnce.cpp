// The compiler of build_bench.sh's whole-build figure: a program that ends at once, so that the
// figure is the editor's own.
int main() { return 0; }
