// The leak checker stays off in the test programs that open OpenGL. Mesa's threads are still
// running when the program exits, and stopping them for the check crashes the checker now
// and then; what the driver keeps for good cannot be freed by the game anyway. The renderer's
// own memory is checked by the headless tests, which run the same code without a GPU.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
