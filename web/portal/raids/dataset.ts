// The built-in raid guide: the four raids of the server's game version, in the
// order the guide and the group finder list them.
import type { Raid } from './types';
import { mogushan } from './data/mogushan';
import { terrace } from './data/terrace';
import { heartOfFear } from './data/heart-of-fear';
import { thunderKing } from './data/thunder-king';

export const raidDataset: readonly Raid[] = [mogushan, terrace, heartOfFear, thunderKing];
