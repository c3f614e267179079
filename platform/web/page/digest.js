// The SHA-256 of some bytes as lowercase hex, by the browser's own digest; null where the
// browser offers none (a page not served securely, where no service worker runs either).

export async function digestOf(bytes) {
  if (!self.crypto || !self.crypto.subtle) return null;
  const digest = new Uint8Array(await self.crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}
