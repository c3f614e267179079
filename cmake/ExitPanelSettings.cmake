# Checks of the exit panel's build settings; each stops the configure on a bad value.

# huruf_check_content_server(SETTING VALUE): a scheme of http or https and a host, with an
# optional port and nothing after it (the panel appends its paths).
function(huruf_check_content_server setting value)
  if(NOT value MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR "${setting} \"${value}\" is not an address of the form http://host or https://host[:port]")
  endif()
endfunction()

# huruf_check_store_developer_id(SETTING VALUE): letters, digits, spaces, dots and underscores.
function(huruf_check_store_developer_id setting value)
  if(NOT value MATCHES "^[A-Za-z0-9 ._]+$")
    message(FATAL_ERROR "${setting} \"${value}\" may hold only letters, digits, spaces, dots and underscores")
  endif()
endfunction()

# Run as a script (cmake -DSETTING=CONTENT_SERVER|STORE_DEVELOPER_ID -DVALUE=... -P ExitPanelSettings.cmake).
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VALUE)
  if(SETTING STREQUAL "CONTENT_SERVER")
    huruf_check_content_server("${SETTING}" "${VALUE}")
  else()
    huruf_check_store_developer_id("${SETTING}" "${VALUE}")
  endif()
endif()
