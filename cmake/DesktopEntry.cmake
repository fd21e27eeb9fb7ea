# The installed desktop entry starts the program by its full path, so it works whether or not the prefix's
# bin/ is on PATH. The path is known only when installing (the prefix can be chosen then), so the entry is
# written by the install step from resources/com.velderan.lumaro.desktop, whose Exec line it replaces.
# The archive's own installer (resources/install.sh) does the same for the folder it was unpacked to.

# A path as the value of an Exec line: quoted when it holds a character the Desktop Entry rules reserve,
# with '"', '`', '$' and '\' escaped inside the quotes and '%' doubled, then escaped as a string value.
function(lumaro_exec_value path out)
    set(value "${path}")
    if(value STREQUAL "" OR value MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        string(REPLACE "`" "\\`" value "${value}")
        string(REPLACE "$" "\\$" value "${value}")
        set(value "\"${value}\"")
    endif()
    string(REPLACE "%" "%%" value "${value}")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Installs the entry `template` into `directory` (DESTDIR is added by the install itself) with its Exec
# line starting `program`; `work` is a folder of the build for the rewritten copy.
function(lumaro_install_desktop_entry template program directory work)
    lumaro_exec_value("${program}" exec)
    file(READ "${template}" entry)
    string(FIND "${entry}" "\nExec=" start)
    if(start LESS 0)
        message(FATAL_ERROR "${template} has no Exec line.")
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${entry}" ${start} -1 rest)
    string(FIND "${rest}" "\n" length)
    string(SUBSTRING "${entry}" 0 ${start} before)
    string(SUBSTRING "${rest}" ${length} -1 after)
    set(entry "${before}Exec=${exec}${after}")
    get_filename_component(name "${template}" NAME)
    file(WRITE "${work}/${name}" "${entry}")
    file(INSTALL DESTINATION "${directory}" TYPE FILE FILES "${work}/${name}")
endfunction()
