# Delay-loaded imports: a system DLL that a module needs only for rarely used work (a file dialog, the
# help window, a picture file) is loaded at the first call of one of its functions instead of at the
# process start, where each such DLL with its own dependencies costs start-up time under Wine.
#
# zarnik_delay_import(<target> <dll> <function>...) makes an import library <target> whose functions
# load <dll> on first use. Link it before the DLL's ordinary import library: a function not listed
# here still links from the ordinary one (and the DLL is then loaded at start again).
find_program(ZARNIK_DLLTOOL NAMES ${TOOLCHAIN_PREFIX}-dlltool x86_64-w64-mingw32-dlltool REQUIRED)

function(zarnik_delay_import target dll)
  set(dir ${CMAKE_BINARY_DIR}/delay_imports)
  set(def ${dir}/${target}.def)
  set(lib ${dir}/lib${target}.a)
  string(REPLACE ";" "\n" exports "${ARGN}")
  file(MAKE_DIRECTORY ${dir})
  file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  add_custom_command(OUTPUT ${lib}
    COMMAND ${ZARNIK_DLLTOOL} --input-def ${def} --dllname ${dll} --output-delaylib ${lib}
    DEPENDS ${def}
    COMMENT "Delay-loaded imports of ${dll}"
    VERBATIM)
  add_custom_target(${target}_lib DEPENDS ${lib})
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${lib})
  add_dependencies(${target} ${target}_lib)
endfunction()
