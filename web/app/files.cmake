# The files of the app folder besides the page and its service worker: read
# by app_folder.cmake, which copies them, and by the build, which remakes
# the folder when one changes.
set(app_files manifest.webmanifest icon-192.png icon-512.png apple-touch-icon.png)
# Made from a template (NAME.in) where one is named here.
set(app_templates manifest.webmanifest)
