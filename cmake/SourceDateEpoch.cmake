# rachulec_source_date_epoch(SOURCE_DIR OUT): the one date every release
# artefact carries, in seconds since 1970 (UTC): SOURCE_DATE_EPOCH when the
# caller sets it, as Debian's tools expect, else the time of the commit that
# SOURCE_DIR has checked out. Outside a git checkout, without the variable,
# 1980-01-01, the earliest date a ZIP can hold, with a warning.
function(rachulec_source_date_epoch source_dir out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  else()
    execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR epoch STREQUAL "")
      message(WARNING "Neither SOURCE_DATE_EPOCH nor a git checkout in ${source_dir}: "
                      "the packages are dated 1980-01-01")
      set(epoch 315532800)
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
