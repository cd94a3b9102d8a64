# Resources built into the binary: each file becomes a byte array through the
# assembler's .incbin, which is fast for multi-megabyte fonts.
#   tumlet_embed(<target> <symbol> <file>)
# declares   extern "C" const unsigned char <symbol>[]; extern "C" const size_t <symbol>_size;
# A file made by the build itself is embedded with GENERATED after the file name.
function(tumlet_embed target symbol file)
  get_filename_component(abs "${file}" ABSOLUTE)
  if(NOT EXISTS "${abs}" AND NOT "${ARGV3}" STREQUAL "GENERATED")
    message(FATAL_ERROR "resource to embed not found: ${abs}")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed/${symbol}.S")
  file(WRITE "${out}.in"
".section .rodata\n.global ${symbol}\n.global ${symbol}_size\n.balign 16\n${symbol}:\n.incbin \"${abs}\"\n${symbol}_end:\n.byte 0\n.balign 8\n${symbol}_size:\n.quad ${symbol}_end - ${symbol}\n.section .note.GNU-stack,\"\",@progbits\n")
  configure_file("${out}.in" "${out}" COPYONLY)
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${abs}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
