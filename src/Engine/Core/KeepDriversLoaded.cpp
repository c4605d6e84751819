// The leak checker runs when the process ends. A graphics driver that has been unloaded by then would have everything
// in its own static data reported, and under no name that a suppression could match. So checked builds unload nothing.

#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
