// The module travels gzipped, as base64: the browser inflates it, and the
// module's own script, in a function whose names the minifier shortens,
// instantiates it. A browser that cannot has its explanation already.
if (!page.failed()) {
  new Response(new Response(Uint8Array.from(atob('@MODULE_GZIPPED@'), function (c) {
    return c.charCodeAt(0);
  })).body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer().then(function (wasm) {
    (function (Module) {
@MODULE_GLUE@
    })({ wasm: wasm });
  });
}
