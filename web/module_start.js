// The module travels gzipped, as base64: the browser inflates it and the
// page instantiates it, before the page's own script has arrived. `module`
// settles with the module's exports, its constructors run; a browser
// without DecompressionStream or WebAssembly, or one that refuses the
// module, rejects, and the page's script explains.
var module = Promise.resolve('@MODULE_GZIPPED@').then(function (encoded) {
  var text = atob(encoded);
  var bytes = new Uint8Array(text.length);
  for (var at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at);
  return new Response(new Response(bytes).body.pipeThrough(new DecompressionStream('gzip')))
    .arrayBuffer();
}).then(function (wasm) {
  // The module's one import: the end of a run that cannot go on.
  var imports = { wasi_snapshot_preview1: { proc_exit: function () {
    throw new Error('lange-Adressen');
  } } };
  // Compiled at once, which saves the round trips of the promised form;
  // Chrome compiled nothing over 4 KB so on the page's own thread until it
  // took 8 MB, and gets the promised form.
  try {
    return new WebAssembly.Instance(new WebAssembly.Module(wasm), imports);
  } catch (refused) {
    return WebAssembly.instantiate(wasm, imports).then(function (made) {
      return made.instance;
    });
  }
}).then(function (instance) {
  instance.exports._initialize();
  return instance.exports;
});
