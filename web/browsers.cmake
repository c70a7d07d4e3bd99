# The oldest browsers that run the page, stated once: the minifier keeps to
# their syntax, the page names them where it cannot run, and the guides'
# sentences are held to them (readme.versions). The module travels gzipped
# and is inflated by DecompressionStream, which sets Firefox's and Safari's
# floor; every browser on iOS and iPadOS 16 is Safari's engine, so there
# the system's version counts.
set(BROWSER_CHROME 97)
set(BROWSER_FIREFOX 113)
set(BROWSER_SAFARI 16.4)
set(BROWSER_SAMSUNG 18)
set(BROWSER_TARGET "chrome${BROWSER_CHROME},firefox${BROWSER_FIREFOX},safari${BROWSER_SAFARI},ios${BROWSER_SAFARI}")
set(BROWSERS_DE "mindestens iOS bzw. iPadOS ${BROWSER_SAFARI} (auf iPhone und iPad in jedem Browser), Chrome ${BROWSER_CHROME}, Firefox ${BROWSER_FIREFOX} oder Samsung Internet ${BROWSER_SAMSUNG}")
set(BROWSERS_EN "at least iOS or iPadOS ${BROWSER_SAFARI} (on an iPhone or iPad, in any browser), Chrome ${BROWSER_CHROME}, Firefox ${BROWSER_FIREFOX} or Samsung Internet ${BROWSER_SAMSUNG}")
