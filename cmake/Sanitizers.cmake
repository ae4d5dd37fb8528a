# SVX_SANITIZE=address builds everything with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (errors fatal); SVX_SANITIZE=thread with ThreadSanitizer.
if(SVX_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(SVX_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT SVX_SANITIZE STREQUAL "")
    message(FATAL_ERROR "SVX_SANITIZE must be empty, address or thread, not '${SVX_SANITIZE}'")
endif()
