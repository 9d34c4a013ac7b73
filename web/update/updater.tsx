import { render } from 'solid-js/web';
import '../styles/globals.css';
import { UpdaterApp } from './UpdaterApp';

render(() => <UpdaterApp />, document.getElementById('root')!);
