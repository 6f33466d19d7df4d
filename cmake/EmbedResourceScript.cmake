# Writes INPUT as a byte array to OUTPUT (called by corvanel_embed_resource at build time).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
"#include <string_view>\n"
"namespace corvanel::resources {\n"
"namespace { constexpr char kBytes[] = {${bytes} '\\0'}; }\n"
"extern const std::string_view ${SYMBOL};\n"
"const std::string_view ${SYMBOL}(kBytes, ${byteCount});\n"
"}\n")
