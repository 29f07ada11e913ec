// Linked into every harness, so that a run needs no environment. An impossible allocation size
// (a forged count in a frame, a record or a file) must give null as the normal allocator does,
// so that Qt throws std::bad_alloc into the code that has to handle it; the sanitizer's own
// report of such a request would stop the harness before that code runs. Visible, so that a
// shared sanitizer runtime finds it too.
extern "C" __attribute__((visibility("default"))) const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

// Fontconfig, loaded with the first font a GUI harness touches, keeps an allocation it never
// frees; it is not ours to mend, and would end every job of those harnesses as a leak.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
