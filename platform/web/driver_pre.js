// Node 20 has a fetch of its own, which the module's loader would use on a file path: the
// driver hands it the module's bytes instead, read beside the script.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'huruf.wasm'));
