// Appended to the module's own script: once the program runs, the page
// hands it what was typed.
ready = function () { page.start(); };
