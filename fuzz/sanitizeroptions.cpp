// Linked into every harness, so that a run needs no environment. An impossible allocation size
// (a forged count in a frame, a record or a file) must give null as the normal allocator does,
// so that Qt throws std::bad_alloc into the code that has to handle it; the sanitizer's own
// report of such a request would stop the harness before that code runs. Visible, so that a
// shared sanitizer runtime finds it too.
extern "C" __attribute__((visibility("default"))) const char *__asan_default_options()
{
#ifdef QZOR_FUZZ_FULL_UNWIND
    // Leaks are told apart by where they were allocated, which Qt (built without frame
    // pointers) hides from the fast unwinder.
    return "allocator_may_return_null=1:fast_unwind_on_malloc=0";
#else
    return "allocator_may_return_null=1";
#endif
}

// Not ours to mend, and each would end every job of a harness as a leak: fontconfig, loaded with
// the first font a GUI harness touches, keeps an allocation it never frees; Qt 5.15's JSON
// parser leaks the value of a key an object names twice (matched only with full unwinding).
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:QJsonDocument::fromJson\n";
}
