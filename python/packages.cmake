# The installation's Python packages: copied beside the engine utility library in the build
# tree and installed beside it, where the embedded interpreter looks for them.
file(GLOB_RECURSE zor_python_sources CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*/*.py)
set(zor_python_copies)
foreach(f IN LISTS zor_python_sources)
  set(out ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/zorpython/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/${f} ${out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${f} VERBATIM)
  list(APPEND zor_python_copies ${out})
  get_filename_component(dir ${f} DIRECTORY)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${f} DESTINATION ${CMAKE_INSTALL_LIBDIR}/zorpython/${dir})
endforeach()
add_custom_target(zorpython_packages ALL DEPENDS ${zor_python_copies})
add_dependencies(zorutil zorpython_packages)

# Debian's interpreter by its prefix, so that the PATH's python3 never takes its place.
target_compile_definitions(zorutil PRIVATE
  ZOR_PYTHON_PREFIX="${PYTHON3_EMBED_PREFIX}" ZOR_PYTHON_FOLDER="zorpython")
