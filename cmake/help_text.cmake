# Writes the text of Help > Keyboard and Mouse from README.md, so that the
# program and the README never differ:
#
#   cmake -DREADME=README.md -DOUT=keyboard_and_mouse.txt -P cmake/help_text.cmake
#
# The text is the README's lines between "<!-- Keyboard and Mouse begins" and
# "<!-- Keyboard and Mouse ends", without the Markdown marks (** and `), each
# list item on one line (the dialog's text box wraps it at its own width),
# with Windows line ends, as the text box shows them.
if(NOT DEFINED README OR NOT DEFINED OUT)
  message(FATAL_ERROR "usage: cmake -DREADME=README.md -DOUT=FILE -P help_text.cmake")
endif()
file(READ "${README}" text)
set(begins "<!-- Keyboard and Mouse begins")
set(ends "<!-- Keyboard and Mouse ends")
string(FIND "${text}" "${begins}" first)
string(FIND "${text}" "${ends}" last)
if(first EQUAL -1 OR last EQUAL -1 OR last LESS first)
  message(FATAL_ERROR "${README} has no Keyboard and Mouse lines between \"${begins}\" and \"${ends}\"")
endif()
string(SUBSTRING "${text}" ${first} -1 rest)
string(FIND "${rest}" "\n" lineEnd)
math(EXPR start "${first} + ${lineEnd} + 1")
math(EXPR length "${last} - ${start}")
string(SUBSTRING "${text}" ${start} ${length} help)
string(REPLACE "**" "" help "${help}")
string(REPLACE "`" "" help "${help}")
# A list item's further lines, indented under it, join it.
string(REGEX REPLACE "\n  +" " " help "${help}")
string(STRIP "${help}" help)
string(REPLACE "\n" "\r\n" help "${help}")
file(WRITE "${OUT}" "${help}\r\n")
