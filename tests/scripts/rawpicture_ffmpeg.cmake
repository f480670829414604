# Raw pictures checked against ffmpeg's BMP decoder and RGB 5-6-5 reduction.
add_test(NAME rawpicture_ffmpeg
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/rawpicture_ffmpeg.sh $<TARGET_FILE:tavo>)
set_tests_properties(rawpicture_ffmpeg PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
