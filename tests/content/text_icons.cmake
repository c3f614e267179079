# The icon painter draws Arabic on a tile and refuses a bad line or a character no font has,
# naming it: a pack must never carry an icon of empty boxes. The second line holds U+F0000,
# a private-use character that no font draws.
#   cmake -DTOOL=... -DOUT=... -P text_icons.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/lines.txt "letters 64 أ ب ت\nnone 64 󰀀\nbad\n")
execute_process(COMMAND ${TOOL} ${OUT} INPUT_FILE ${OUT}/lines.txt RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "expected exit 1 for an undrawable character and a bad line, got ${result}: ${errors}")
endif()
if(NOT errors MATCHES "cannot draw .* \\(none\\)" OR NOT errors MATCHES "line 3: expected NAME SIZE TEXT")
  message(FATAL_ERROR "the undrawable character and the bad line are not named: ${errors}")
endif()
if(NOT EXISTS ${OUT}/letters.png OR EXISTS ${OUT}/none.png)
  message(FATAL_ERROR "expected letters.png alone")
endif()
file(READ ${OUT}/letters.png header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000040")
  message(FATAL_ERROR "letters.png is not a 64-pixel PNG: ${header}")
endif()
