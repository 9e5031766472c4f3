# Sanitizer builds: KELDAN_SANITIZE=address;undefined or thread.
if(KELDAN_SANITIZE)
  list(JOIN KELDAN_SANITIZE "," keldan_sanitizers)
  add_compile_options(-fsanitize=${keldan_sanitizers} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${keldan_sanitizers})
  if("undefined" IN_LIST KELDAN_SANITIZE)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
