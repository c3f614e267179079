# huruf_check_ad_unit_id(SETTING VALUE): stops the configure unless VALUE has the network's
# ad-unit form: "ca-app-pub-", sixteen digits of the publisher id, a slash, ten digits.
function(huruf_check_ad_unit_id setting value)
  string(REPEAT "[0-9]" 16 publisher)
  string(REPEAT "[0-9]" 10 unit)
  if(NOT value MATCHES "^ca-app-pub-${publisher}/${unit}$")
    message(FATAL_ERROR "${setting} \"${value}\" is not an ad unit id of the form ca-app-pub-<16 digits>/<10 digits>")
  endif()
endfunction()

# Run as a script (cmake -DSETTING=... -DVALUE=... -P AdUnitId.cmake) to check one value.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VALUE)
  huruf_check_ad_unit_id("${SETTING}" "${VALUE}")
endif()
