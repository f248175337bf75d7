/* The build tree's asset folder, looked up by FileUtils when this object is
   linked in (tests, tools and the phone library, never the installed game). */
const char* engineBuildTreeAssets(void);
const char* engineBuildTreeAssets(void) {
    return ZANBECK_BUILD_ASSETS_DIR;
}
