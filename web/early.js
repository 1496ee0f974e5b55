// The core and the pictures, asked for as the page starts, taken in while the page's script is
// on its way (and before the style, which a script waits for): the core compiled as it
// downloads (or, from a host that sends it as another type than application/wasm, once it is
// in), the pictures decompressed (pictures.gz holds them all).
self.zelvoEarly = {
  core: fetch("zelvo.wasm").then((response) =>
    WebAssembly.compileStreaming(response.clone()).catch(() =>
      response.arrayBuffer().then(WebAssembly.compile))),
  pictures: fetch("pictures.gz").then((response) => response.ok ? new Response(
    response.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer() : new ArrayBuffer(0)),
};
