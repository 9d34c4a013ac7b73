// Image checks through ImageMagick (Debian's imagemagick package).
import { execFileSync } from 'node:child_process';

// Standard deviation of the pixel values (0..1): 0 for a plain image.
export function desvioPadrao(arquivoPng, recorte) {
  const args = [arquivoPng];
  if (recorte) args.push('-crop', recorte, '+repage');
  args.push('-format', '%[fx:standard_deviation]', 'info:');
  return Number(execFileSync('convert', args, { encoding: 'utf8' }).trim());
}

// Number of distinct colours.
export function cores(arquivoPng) {
  return Number(execFileSync('identify', ['-format', '%k', arquivoPng], { encoding: 'utf8' }).trim());
}
