# Writes svxhost(1): svxhost's --help with each subcommand's --help as a section of its own and
# the exit statuses as EXIT STATUS, turned into roff by help2man with the hand-written sections.
# cmake -DSVXHOST=exe -DHELP2MAN=exe -DINCLUDE=file.h2m -DWORK=dir -DOUTPUT=page -P this file
foreach(input SVXHOST HELP2MAN INCLUDE WORK OUTPUT)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "GenerateManPage: -D${input}=... is required")
    endif()
endforeach()

function(run_svxhost out)
    execute_process(COMMAND "${SVXHOST}" ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "svxhost ${ARGN} exited with ${status}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A subcommand's --help as the body of its section, line by line. help2man would open its own
# top-level section at a heading such as "Options:" and runs an indented line on from the one
# above, so each heading becomes a marked subsection title (made a .SS after help2man) followed
# by a blank line; an option group ("[Option Group: message]", a description, then positionals
# and options one level in) becomes a subsection like the others; command lines under an
# example heading are marked with "$ ", help2man's sign of a verbatim example. CLI11 leaves a
# single space after an option name that fills its column, where help2man needs two.
function(subcommand_text text title out)
    set(result "")
    set(examples FALSE)
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()
        set(heading "")
        if(line MATCHES "^([A-Z][A-Za-z ]*):$")
            string(TOLOWER "${CMAKE_MATCH_1}" heading)
        elseif(line MATCHES "^\\[Option Group: (.*)\\]$")
            set(heading "${CMAKE_MATCH_1}")
        endif()
        if(NOT heading STREQUAL "")
            string(APPEND result "\n${subsection_mark} ${title} ${heading}\n\n")
            set(examples FALSE)
            if(heading MATCHES "^examples?$")
                set(examples TRUE)
            endif()
        elseif(line MATCHES "^  (Positionals|Options):$")
            string(APPEND result "\n")
        elseif(examples AND line MATCHES "^  (.*)$")
            string(APPEND result "  $ ${CMAKE_MATCH_1}\n")
        else()
            if(line MATCHES "^    (.*)$")
                set(line "  ${CMAKE_MATCH_1}")
            endif()
            if(line MATCHES "^( +-[^ ]+( [A-Z][A-Z][^ ]*)*) ([A-Z][a-z].*)$")
                set(line "${CMAKE_MATCH_1}  ${CMAKE_MATCH_3}")
            endif()
            string(APPEND result "${line}\n")
            if(line STREQUAL "")
                set(examples FALSE)
            endif()
        endif()
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(subsection_mark "@SVXSUBSECTION@")

run_svxhost(top --help)
run_svxhost(version --version)

# The subcommands, as the top-level help lists them under "Subcommands:".
string(REGEX MATCH "\nSubcommands:\n(  [^\n]*\n)+" listing "${top}")
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" subcommands "${listing}")
string(REGEX REPLACE "\n  " "" subcommands "${subcommands}")
if(NOT subcommands)
    message(FATAL_ERROR "svxhost --help lists no subcommands")
endif()

# The exit statuses leave the top-level text for a section of their own, at the end.
string(REGEX MATCH "\nExit status:\n( [^\n]*\n)+" statuses "${top}")
if(NOT statuses)
    message(FATAL_ERROR "svxhost --help lists no exit statuses")
endif()
string(REPLACE "${statuses}" "\n" top "${top}")
string(REGEX REPLACE "^\nExit status:\n" "" statuses "${statuses}")

# help2man takes the synopsis from the "Usage:" lines: each subcommand's becomes an "or:" line.
string(REGEX MATCH "Usage: [^\n]*\n" usage "${top}")
string(REPLACE "${usage}" "" top "${top}")
set(sections "")
foreach(name IN LISTS subcommands)
    run_svxhost(text ${name} --help)
    string(REGEX MATCH "Usage: ([^\n]*)\n" line "${text}")
    string(APPEND usage "  or:  ${CMAKE_MATCH_1}\n")
    string(REPLACE "${line}" "" text "${text}")
    string(SUBSTRING "${name}" 0 1 initial)
    string(SUBSTRING "${name}" 1 -1 rest)
    string(TOUPPER "${initial}" initial)
    subcommand_text("${text}" "${initial}${rest}" text)
    string(APPEND sections "\n*Svxhost ${name}*\n${text}")
endforeach()

set(help "${usage}${top}${sections}\n*Exit status*\n")
string(APPEND help "Every failure is one line on standard error, and each kind has its own exit "
       "status:\n\n${statuses}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/svxhost.help" "${help}")
file(WRITE "${WORK}/svxhost.version" "${version}")
# help2man runs the program it documents: this stand-in answers with the assembled text.
file(WRITE "${WORK}/svxhost"
     "#!/bin/sh\n"
     "if [ \"$1\" = --version ]; then exec cat '${WORK}/svxhost.version'; fi\n"
     "exec cat '${WORK}/svxhost.help'\n")
file(CHMOD "${WORK}/svxhost" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

execute_process(
    COMMAND "${HELP2MAN}" --no-info --section=1 "--include=${INCLUDE}"
            "--output=${OUTPUT}.tmp" "${WORK}/svxhost"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man exited with ${status}")
endif()

# The marked subsection titles, and the others without the colon they had as --help headings.
file(READ "${OUTPUT}.tmp" page)
string(REGEX REPLACE "\n(\\.PP\n)?${subsection_mark} ([^\n]*)\n" "\n.SS \"\\2\"\n" page "${page}")
string(REGEX REPLACE "\n\\.SS \"([^\"\n]*):\"\n" "\n.SS \"\\1\"\n" page "${page}")
if(page MATCHES "${subsection_mark}")
    message(FATAL_ERROR "help2man moved a subsection title out of its paragraph")
endif()
file(WRITE "${OUTPUT}" "${page}")
file(REMOVE "${OUTPUT}.tmp")
