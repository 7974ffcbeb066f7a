# cmake -D COMPILER=... -D STANDARD=... -D INCLUDES=... -D HEADER=... -D OUTPUT=... -P TovixPchChecksum.cmake
#
# Writes to OUTPUT the SHA-256 of HEADER's preprocessed text, without line
# markers and so without the folder it was built in, and to OUTPUT.d the
# headers it read, so that the checksum follows any change to them.
list(REMOVE_ITEM INCLUDES /usr/include)
set(include_flags "")
foreach(folder IN LISTS INCLUDES)
  list(APPEND include_flags "-I${folder}")
endforeach()
execute_process(
  COMMAND "${COMPILER}" -std=c++${STANDARD} ${include_flags} -Wno-pragma-system-header-outside-header -x c++-header -E -P -MD -MF "${OUTPUT}.d" -MT "${OUTPUT}"
          "${HEADER}"
  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
string(SHA256 checksum "${text}")
file(WRITE "${OUTPUT}" "${checksum}\n")
