# Formats one ms source into a PDF: tables through tbl, A4 paper.
# Writes to a temporary name first so a failed run leaves no half file behind.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
execute_process(
  COMMAND "${GROFF}" -t -ms -Tpdf -dpaper=a4 -P-pa4 -ww -b "${SOURCE}"
  OUTPUT_FILE "${OUTPUT}.part"
  ERROR_VARIABLE messages
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR messages MATCHES "warning|error")
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "groff failed on ${SOURCE} (${result}):\n${messages}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
