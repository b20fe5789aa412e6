// A module that the tests load with dlopen: glibc allocates its thread-local block on the heap, in
// each thread, at the first use.
extern "C" __attribute__((visibility("default"))) char* BlocLocal();

namespace {
thread_local char bloc[16];
} // namespace

char* BlocLocal() {
    bloc[0] = 1;
    return bloc;
}
