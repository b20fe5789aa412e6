# Installs the desktop menu entry with the installed program's full path in its Exec line, so that the
# entry starts the program also when its folder is not on the PATH. Run by `cmake --install`, which sets
# CMAKE_INSTALL_PREFIX to the prefix it was given; MRT_ENTREE, MRT_BINDIR, MRT_APPLICATIONS and
# MRT_GENERE come from the install rule.
set(mrt_bin "${MRT_BINDIR}")
if(NOT IS_ABSOLUTE "${mrt_bin}")
  set(mrt_bin "${CMAKE_INSTALL_PREFIX}/${mrt_bin}")
endif()
set(mrt_programme "${mrt_bin}/marovinta")
# A quoted argument of the entry's Exec key: '"', '`', '$' and '\' escaped inside the quotes, each
# backslash doubled again by the key's string rules, and '%' written twice.
string(REPLACE "\\" "\\\\\\\\" mrt_programme "${mrt_programme}")
string(REPLACE "\"" "\\\\\"" mrt_programme "${mrt_programme}")
string(REPLACE "`" "\\\\`" mrt_programme "${mrt_programme}")
string(REPLACE "$" "\\\\$" mrt_programme "${mrt_programme}")
string(REPLACE "%" "%%" mrt_programme "${mrt_programme}")
file(READ "${MRT_ENTREE}" mrt_texte)
# A literal replacement: a regular expression's replacement would take the backslashes as its own.
string(REGEX MATCH "\nExec=[^\n]*" mrt_exec "${mrt_texte}")
string(REPLACE "${mrt_exec}" "\nExec=\"${mrt_programme}\"" mrt_texte "${mrt_texte}")
get_filename_component(mrt_dossier "${MRT_GENERE}" DIRECTORY)
file(MAKE_DIRECTORY "${mrt_dossier}")
file(WRITE "${MRT_GENERE}" "${mrt_texte}")
set(mrt_applications "${MRT_APPLICATIONS}")
if(NOT IS_ABSOLUTE "${mrt_applications}")
  set(mrt_applications "${CMAKE_INSTALL_PREFIX}/${mrt_applications}")
endif()
file(INSTALL DESTINATION "${mrt_applications}" TYPE FILE FILES "${MRT_GENERE}")
