# Stage the sample installation (sdk/) beside bin/ and the project templates into bin/Templates/.
# copy_directory only adds and refreshes files, so what the programs wrote there (built games,
# TEMP/ reports) survives a rebuild.
add_custom_target(stage_sdk ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/sdk ${CMAKE_BINARY_DIR}/sdk
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/templates ${CMAKE_BINARY_DIR}/bin/Templates
  COMMENT "Staging the sample installation and templates")
