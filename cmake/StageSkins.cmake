# cmake -DSRC=<skins folder> -DDST=<installation folder> -P StageSkins.cmake
# Copies the installation-folder resources, leaving out build files and documentation.
file(COPY ${SRC}/ DESTINATION ${DST}
     PATTERN "CMakeLists.txt" EXCLUDE
     PATTERN "README.md" EXCLUDE
     PATTERN "pictures.txt" EXCLUDE)
