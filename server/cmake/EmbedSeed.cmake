# Writes a C++ file holding the seed files as byte arrays (run with cmake -P).
# Inputs: SCHEMA, DATA (paths), OUT (the .cpp to write).
function(embed_array path var out)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  set(${out} "const unsigned char ${var}[] = {${body}0x00};\n" PARENT_SCOPE)
endfunction()

embed_array("${SCHEMA}" kSchema schema_array)
embed_array("${DATA}" kData data_array)
file(WRITE "${OUT}.tmp"
  "// Generated from server/seed/ by EmbedSeed.cmake; do not edit.\n"
  "#include \"embeddedseed.h\"\n\nnamespace demo {\nnamespace {\n"
  "${schema_array}${data_array}"
  "}  // namespace\n\n"
  "std::string EmbeddedSeed::Schema() { return reinterpret_cast<const char*>(kSchema); }\n"
  "std::string EmbeddedSeed::Data() { return reinterpret_cast<const char*>(kData); }\n\n"
  "}  // namespace demo\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
